<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:include href="common.xsl"/>
  <xsl:output method="html"/>
  <xsl:template match="/favorites">
    <xsl:variable name="sorted">
      <xsl:for-each select="item">
        <xsl:sort select="@name"/>
        <name><xsl:value-of select="@name"/></name>
      </xsl:for-each>
    </xsl:variable>
    <p>
      <xsl:for-each select="exsl:node-set($sorted)/name">
        <xsl:call-template name="label"><xsl:with-param name="text" select="."/></xsl:call-template>
      </xsl:for-each>
    </p>
  </xsl:template>
</xsl:stylesheet>
